#include "CContentDigest.h"

QByteArray CContentDigest::Of(QByteArrayView data)
{
    return QCryptographicHash::hash(data, kAlgorithm);
}

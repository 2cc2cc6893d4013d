#pragma once

#include <QByteArray>
#include <QString>

#include <QByteArrayView>

#include <functional>
#include <string>

// Reads a whole regular file, and nothing else: a FIFO, a device, a socket or a folder is refused
// before anything can block on it, and no more than a given number of bytes is ever held.
class CRegularFileReader {
public:
    // False, with the reason in words, when the file is not a regular file, cannot be read, or
    // holds (or grows to) more than nLimit bytes.
    static bool Read(const QString& strPath, qint64 nLimit, QByteArray& data, std::string& strError);
    // The same, handing the bytes to sink a piece at a time, for a reader that needs them only once
    // (a fingerprint): nothing the size of the file is held.
    static bool ReadPieces(const QString& strPath, qint64 nLimit, const std::function<void(QByteArrayView)>& sink,
                           std::string& strError);
    // What kind of file the mode names, for messages ("a FIFO", "a folder", ...); empty for a
    // regular file.
    static std::string KindOfNonRegular(unsigned int nMode);

private:
    // The file opened for reading, once it is known to be a regular file of at most nLimit bytes;
    // -1 with the reason otherwise. nSize: its size when opened.
    static int Open(const QString& strPath, qint64 nLimit, qint64& nSize, std::string& strError);
};

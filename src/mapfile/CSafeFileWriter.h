#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include <string>

class QIODevice;

// Replaces a file with new contents so that, whatever fails, the file is either the complete new
// text or the old one byte for byte. Every error counts, whenever the system reports it: during a
// write, at the sync of the new file, at the rename, at the sync of the folder.
//
// Open, Write as often as needed, Commit. Until Commit succeeds the old file is untouched; a
// writer destroyed without it leaves no trace.
class CSafeFileWriter {
public:
    explicit CSafeFileWriter(const QString& strPath);

    // Each false with the reason in words; the file is then left as it was.
    bool Open(std::string& strError);
    bool Write(QByteArrayView data, std::string& strError);
    bool Commit(std::string& strError);

    // All of it in one go.
    static bool Replace(const QString& strPath, const QByteArray& data, std::string& strError);
    // Writes all of data, going on after short writes; false with the device's reason otherwise.
    static bool WriteAll(QIODevice& device, QByteArrayView data, std::string& strError);

private:
    QString m_strPath;
    QSaveFile m_file;
};

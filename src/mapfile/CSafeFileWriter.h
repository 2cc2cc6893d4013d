#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>

class QIODevice;

// Replaces a file with new contents so that, whatever fails, the file is either the complete new
// text or the old one byte for byte. Every error counts, whenever the system reports it: during a
// write, at the sync of the new file, at the rename, at the sync of the folder.
class CSafeFileWriter {
public:
    // False, with the reason in words, when the file was left as it was.
    // written, when given, hears the number of bytes written so far after each piece.
    static bool Replace(const QString& strPath, const QByteArray& data, std::string& strError,
                        const std::function<void(qint64 nWritten)>& written = {});
    // Writes all of data, going on after short writes; false with the device's reason otherwise.
    static bool WriteAll(QIODevice& device, const QByteArray& data, std::string& strError,
                         const std::function<void(qint64 nWritten)>& written = {});
};

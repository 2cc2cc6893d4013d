#pragma once

#include <QByteArray>
#include <QString>

#include <string>

// Reads a whole regular file, and nothing else: a FIFO, a device, a socket or a folder is refused
// before anything can block on it, and no more than a given number of bytes is ever held.
class CRegularFileReader {
public:
    // False, with the reason in words, when the file is not a regular file, cannot be read, or
    // holds (or grows to) more than nLimit bytes.
    static bool Read(const QString& strPath, qint64 nLimit, QByteArray& data, std::string& strError);
    // What kind of file the mode names, for messages ("a FIFO", "a folder", ...); empty for a
    // regular file.
    static std::string KindOfNonRegular(unsigned int nMode);
};

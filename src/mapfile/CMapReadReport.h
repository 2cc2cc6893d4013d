#pragma once

#include "CMapDiagnostic.h"
#include "CMapFileSources.h"

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <string>
#include <vector>

// What a map read found about the file's form: at most one error (the read stops there) and any
// number of warnings, in file order. The level's rules are not the reader's: quarvex-map check
// runs them over the map read (CMapCheck), naming objects by where m_sources says they came from.
// The editor shows the error and the failed background; quarvex-map lists all.
class CMapReadReport {
public:
    // nPos: the byte of the file the message is about, which orders it among the level's issues.
    void AddWarning(int nLine, std::string strText, qint64 nPos = -1);
    void SetError(int nLine, std::string strText, qint64 nPos = -1);

    // The error as "line N: TEXT" (just TEXT where no line applies), or empty.
    std::string ErrorString() const;
    const CMapDiagnostic* Error() const;
    const std::vector<CMapDiagnostic>& Diagnostics() const { return m_vecDiagnostics; }
    bool HasWarnings() const;

    // The editor needs only the error and the background's fate. With this, the reader also warns
    // of each object's fields that do not fit (clamped) and notes in m_sources where each object
    // and code key was read, for quarvex-map check.
    bool m_bCollectObjectWarnings = true;
    CMapFileSources m_sources;
    bool m_bBackgroundLoaded = false;
    // Told now and then how far the tile blocks are read (bytes of the text done and in all);
    // false cancels the read, which then fails with kCancelled.
    std::function<bool(qint64 nDone, qint64 nTotal)> m_progress;
    static constexpr const char* kCancelled = "the reading was cancelled";
    // With m_bDigest, a read from a file gives the fingerprint (CContentDigest) of the very bytes
    // it read, so that whoever keeps the map can tell later whether the file is still those.
    bool m_bDigest = false;
    QByteArray m_digest;

private:
    std::vector<CMapDiagnostic> m_vecDiagnostics;
};

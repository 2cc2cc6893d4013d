#pragma once

#include "CTestCommand.h"

#include <QString>

#include <vector>

class QSettings;

// The test commands the designer keeps, which of them Test Level runs, and whether the map is
// saved first, in the settings store under "TestLevel/". Before anything was kept there, one
// command is suggested.
class CTestCommandList {
public:
    static const QString kCommandsKey;  // an array of Name and Line
    static const QString kDefaultKey;   // the default's place in it, from 0
    static const QString kSaveFirstKey; // save the map, then play its file (else a copy)

    static CTestCommand Suggested();

    void Load(const QSettings& settings);
    void Save(QSettings& settings) const;

    const std::vector<CTestCommand>& Commands() const { return m_vecCommands; }
    void SetCommands(std::vector<CTestCommand> commands, int nDefault);
    // The command Test Level runs, or null with none kept.
    const CTestCommand* Default() const;
    int DefaultIndex() const { return m_nDefault; }
    bool SavesFirst() const { return m_bSaveFirst; }
    void SetSavesFirst(bool bSaveFirst) { m_bSaveFirst = bSaveFirst; }
    // The first command that cannot run from the game folder and why, or -1. Those of kept are
    // not looked at: they were taken when they were stored, and a game not installed yet is said
    // when Test Level runs it, not in the way of every other setting.
    int FirstBad(const QString& strGameDir, QString& strWhy, const std::vector<CTestCommand>& kept = {}) const;

private:
    std::vector<CTestCommand> m_vecCommands = {Suggested()};
    int m_nDefault = 0;
    bool m_bSaveFirst = false;
};

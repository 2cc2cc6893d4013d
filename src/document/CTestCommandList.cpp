/*
 * Holds the command list and the index of the default, and moves both to and from the settings
 * together with the save-first flag. Replacing the list goes through SetCommands, which keeps the
 * index at -1 for an empty list and inside the list otherwise, so Default can use it without a
 * further range check.
 */
#include "CTestCommandList.h"

#include <QSettings>

#include <algorithm>

const QString CTestCommandList::kCommandsKey = "TestLevel/Commands";
const QString CTestCommandList::kDefaultKey = "TestLevel/Default";
const QString CTestCommandList::kSaveFirstKey = "TestLevel/SaveFirst";

CTestCommand CTestCommandList::Suggested()
{
    return {"Quarvex Alpha", "./quarvex-alpha {map}"};
}

void CTestCommandList::Load(const QSettings& settings)
{
    m_bSaveFirst = settings.value(kSaveFirstKey, false).toBool();
    // The array's size tells that commands were kept, none perhaps: the suggestion is for a first start.
    if (!settings.contains(kCommandsKey + "/size")) {
        SetCommands({Suggested()}, 0);
        return;
    }
    std::vector<CTestCommand> commands;
    const int nSize = settings.value(kCommandsKey + "/size").toInt();
    // QSettings numbers array entries from 1, so command 0 is under "TestLevel/Commands/1/". The
    // keys are spelled out because beginReadArray cannot be called on const settings.
    for (int i = 1; i <= nSize; ++i) {
        const QString key = QString("%1/%2/").arg(kCommandsKey).arg(i);
        commands.emplace_back(settings.value(key + "Name").toString(), settings.value(key + "Line").toString());
    }
    SetCommands(std::move(commands), settings.value(kDefaultKey, 0).toInt());
}

void CTestCommandList::Save(QSettings& settings) const
{
    // Clears the entries of a longer list stored earlier. The size is then written even for an
    // empty list, which keeps Load from suggesting a command again.
    settings.remove(kCommandsKey);
    settings.beginWriteArray(kCommandsKey, static_cast<int>(m_vecCommands.size()));
    for (int i = 0; i < static_cast<int>(m_vecCommands.size()); ++i) {
        settings.setArrayIndex(i);
        settings.setValue("Name", m_vecCommands[static_cast<size_t>(i)].Name());
        settings.setValue("Line", m_vecCommands[static_cast<size_t>(i)].Line());
    }
    settings.endArray();
    settings.setValue(kDefaultKey, m_nDefault);
    settings.setValue(kSaveFirstKey, m_bSaveFirst);
}

void CTestCommandList::SetCommands(std::vector<CTestCommand> commands, int nDefault)
{
    m_vecCommands = std::move(commands);
    // A default out of range (settings written by hand) falls back to the first.
    const int nCount = static_cast<int>(m_vecCommands.size());
    // With 3 commands, 2 stays 2, while 3 or -1 becomes 0.
    m_nDefault = nCount == 0 ? -1 : (nDefault >= 0 && nDefault < nCount ? nDefault : 0);
}

const CTestCommand* CTestCommandList::Default() const
{
    return m_nDefault >= 0 ? &m_vecCommands[static_cast<size_t>(m_nDefault)] : nullptr;
}

int CTestCommandList::FirstBad(const QString& strGameDir, QString& strWhy, const std::vector<CTestCommand>& kept) const
{
    for (int i = 0; i < static_cast<int>(m_vecCommands.size()); ++i) {
        const CTestCommand& command = m_vecCommands[static_cast<size_t>(i)];
        // Equal means the same name and the same line, so an edited command is checked again.
        if (std::find(kept.begin(), kept.end(), command) != kept.end())
            continue;
        strWhy = command.Check(strGameDir);
        if (!strWhy.isEmpty())
            return i;
    }
    return -1;
}

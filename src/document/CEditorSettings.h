#pragma once

#include <QString>

// The editor's preferences as the settings store keeps them, and the rule each value must keep,
// in one place: the Preferences dialog, View > Grid, the recovery copies and the map views read the
// same keys and refuse the same values for the same reasons.
class CEditorSettings {
public:
    static constexpr const char* kGameFolderKey = "Settings/GameFolder";
    static constexpr const char* kIdleKey = "Recovery/IdleMilliseconds";
    static constexpr const char* kMaxKey = "Recovery/MaxMilliseconds";
    static constexpr const char* kGridStepKey = "View/GridStep";
    static constexpr const char* kCustomGridStepKey = "View/GridCustomStep";
    static constexpr const char* kPlainClickReplacesKey = "Selection/PlainClickReplaces";

    static constexpr int kDefaultIdleMilliseconds = 3000;
    static constexpr int kDefaultMaxMilliseconds = 30000;
    // A copy more often than each second would keep the disk busy on a large map; one an hour
    // apart protects little.
    static constexpr int kMinIdleSeconds = 1;
    static constexpr int kMaxIdleSeconds = 600;
    static constexpr int kMinMaxSeconds = 1;
    static constexpr int kMaxMaxSeconds = 3600;

    // The store's values; a value missing or unusable reads as its default.
    static CEditorSettings Load();
    // Writes the game folder, the recovery copies' intervals and the click rule. The grid's step
    // is written by View > Grid, which keeps the last step beside it.
    void Save() const;

    // Each reads what a box holds: true with the value, or false with why it is refused, in words
    // to show under the box.
    static bool ReadGridStep(const QString& strText, int& nStep, QString& strWhy);
    static bool ReadIdleSeconds(const QString& strText, int& nMilliseconds, QString& strWhy);
    static bool ReadMaxSeconds(const QString& strText, int& nMilliseconds, QString& strWhy);
    // Why the longest wait cannot go with the wait after the last edit; empty when it can.
    static QString IntervalsProblem(int nIdleMilliseconds, int nMaxMilliseconds);
    // Why the folder cannot be the game folder; empty when it can.
    static QString GameFolderProblem(const QString& strFolder);

    QString m_strGameFolder;
    int m_nIdleMilliseconds = kDefaultIdleMilliseconds;
    int m_nMaxMilliseconds = kDefaultMaxMilliseconds;
    int m_nGridStep = 0;       // 0: no grid
    int m_nCustomGridStep = 0; // 0 until the designer chooses one
    // False: a plain click on an object adds it to the selection, as the editor always did.
    bool m_bPlainClickReplaces = false;
};

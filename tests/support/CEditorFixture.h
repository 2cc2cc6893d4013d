#pragma once

#include "CTestPictureSet.h"
#include "dialogs/CMessageBox.h"
#include "model/CGameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class CChildFrame;
class CImageStore;
class CMainFrame;
class CNewMapDialog;
class CQuarvexEditorView;

// A main window over a full scratch picture set, with every message captured instead of shown.
class CEditorFixture : public testing::Test {
protected:
    CEditorFixture();
    ~CEditorFixture() override;
    void SetUp() override;
    void TearDown() override;

    // File > New, answering the New Map dialog with fn (which must accept or reject it).
    CChildFrame* NewWindow(std::function<void(CNewMapDialog*)> fn = {});
    // A new 1000 x 900 window whose map has nTiles tiles and no objects.
    CQuarvexEditorView* NewView(int nTiles);
    // The view's viewport as drawn now.
    static QImage Grab(CQuarvexEditorView* pView);
    // An object of tile nTile at x and yInTile, collidable, with the picture its kind names.
    static CGameObject PicturedObject(const CImageStore& store, char cType, int nSubtype, int nTile, int x,
                                      int yInTile);

    CTestPictureSet m_set;
    std::unique_ptr<CMainFrame> m_pFrame;
    std::vector<CMessageBox::SMessage> m_vecMessages;
    QMessageBox::StandardButton m_eAnswer = QMessageBox::Ok;
};

#pragma once

#include "CTestPictureSet.h"
#include "catalogue/CImageStore.h"

#include <gtest/gtest.h>

// A fixture with every picture of the tables written to a scratch game folder and loaded, in the
// palette's order, into a store: what the reader and the clipboard look pictures up in.
class CLoadedPictureSet : public testing::Test {
protected:
    void SetUp() override;

    CTestPictureSet m_set;
    CImageStore m_store{m_set.Dir()};
};

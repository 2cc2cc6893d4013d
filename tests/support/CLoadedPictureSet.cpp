/*
 * Writes the full picture set, then loads it; a failed load stops the test.
 */
#include "CLoadedPictureSet.h"

#include "catalogue/CPaletteListing.h"

void CLoadedPictureSet::SetUp()
{
    m_set.AddFullSet();
    std::vector<CPaletteItem> items;
    std::string error;
    ASSERT_TRUE(CPaletteListing::Load(m_set.Dir(), m_store, items, &error)) << error;
}

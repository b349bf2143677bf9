// The main window's map handlers: each hands over to the map part.
#include "frmSearch.h"

void frmSearch::optMapAddress_Click(int index)
{
    m_map->optMapAddress_Click(index);
}

void frmSearch::cmdSaveAddress_Click()
{
    m_map->cmdSaveAddress_Click();
}

void frmSearch::cmdMakeMap_Click()
{
    m_map->cmdMakeMap_Click();
}

void frmSearch::imgHidden_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    m_map->imgHidden_MouseUp(button, shift);
}

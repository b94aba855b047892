/*
 * Saves and loads a script's text through its first view's editor.
 */
#include "shell/CMapsmithDoc.h"

#include "shell/CMapsmithView.h"

void CMapsmithDoc::Serialize(CArchive &archive)
{
    if (GetViews().empty())
        return;
    if (auto *view = dynamic_cast<CMapsmithView *>(GetViews().front()))
        view->SerializeRaw(archive);
}

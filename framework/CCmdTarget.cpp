/*
 * Routes a command id through the target's message map: OnCmdMsg runs the command handler, and
 * OnCmdUpdate runs the update handler.
 */
#include "framework/CCmdTarget.h"

#include "framework/CCmdUI.h"

const MessageMap *CCmdTarget::GetMessageMap() const
{
    // The map is built once from nullptr and an empty list, and it serves every class that does
    // not override GetMessageMap.
    static const MessageMap map(nullptr, {});
    return &map;
}

bool CCmdTarget::OnCmdMsg(int id)
{
    const MessageMapEntry *entry = GetMessageMap()->Find(MessageMapEntry::Kind::Command, id);
    if (!entry)
        return false;
    // The handler may destroy this target (closing a document does): nothing
    // of it is touched afterwards.
    entry->command(*this, id);
    return true;
}

bool CCmdTarget::OnCmdUpdate(CCmdUI &cmdUI)
{
    const MessageMapEntry *entry = GetMessageMap()->Find(MessageMapEntry::Kind::Update, cmdUI.m_nID);
    if (!entry)
        return false;
    // The flag is cleared before the handler runs. The route goes on, and false is returned, only
    // if this handler calls ContinueRouting.
    cmdUI.m_bContinueRouting = false;
    entry->update(*this, cmdUI);
    return !cmdUI.m_bContinueRouting;
}

bool CCmdTarget::HasCommandHandler(int id) const
{
    return GetMessageMap()->Find(MessageMapEntry::Kind::Command, id) != nullptr;
}

#include "framework/ModalHost.h"

#include "framework/AppProfile.h"
#include "framework/ModalScope.h"
#include "framework/QtModalHost.h"

namespace {

ModalHost *installedHost = nullptr;

}  // namespace

ModalHost &ModalHost::Current()
{
    static QtModalHost qtHost;
    return installedHost ? *installedHost : qtHost;
}

void ModalHost::Install(ModalHost *host)
{
    installedHost = host;
}

bool ModalHost::IsModalActive()
{
    return ModalScope::IsActive();
}

int ModalHost::ShowMessage(const MessageRequest &request)
{
    ModalScope scope;
    return DoShowMessage(request);
}

std::optional<QString> ModalHost::ChooseFile(const FileDialogRequest &request)
{
    ModalScope scope;
    return DoChooseFile(request);
}

bool ModalHost::RunPrintDialog(QPrinter &printer)
{
    ModalScope scope;
    return DoRunPrintDialog(printer);
}

int ModalHost::RunDialog(QDialog &dialog)
{
    ModalScope scope;
    return DoRunDialog(dialog);
}

int AfxMessageBox(const QString &text, MessageButtons buttons, MessageIcon icon)
{
    return ModalHost::Current().ShowMessage({AfxGetAppProfile().title, text, buttons, icon});
}

/*
 * A ModalHost double that answers each modal call with the next queued answer of its kind. The
 * Answer methods append to four separate queues. Each Do override first logs the request into the
 * public records, then pops the front answer and calls it. With an empty queue it adds a test
 * failure and returns a refusal instead. The destructor reports any answers left unused.
 */
#include "tests/support/ScriptedModalHost.h"

#include "res/ResourceIds.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

// Precondition: the queue is not empty; every caller checks that first.
template <typename Answer>
Answer TakeFirst(std::deque<Answer> &queue)
{
    Answer answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

}  // namespace

ScriptedModalHost::ScriptedModalHost()
{
    ModalHost::Install(this);
}

ScriptedModalHost::~ScriptedModalHost()
{
    // Uninstalled before the leftover checks, so the seam no longer points at this object while it
    // is torn down.
    ModalHost::Install(nullptr);
    EXPECT_TRUE(m_messageAnswers.empty()) << m_messageAnswers.size() << " message answer(s) never used";
    EXPECT_TRUE(m_fileAnswers.empty()) << m_fileAnswers.size() << " file answer(s) never used";
    EXPECT_TRUE(m_printAnswers.empty()) << m_printAnswers.size() << " print answer(s) never used";
    EXPECT_TRUE(m_dialogAnswers.empty()) << m_dialogAnswers.size() << " dialog answer(s) never used";
}

void ScriptedModalHost::AnswerMessage(int result)
{
    // The fixed result is wrapped in an answer that ignores the request.
    m_messageAnswers.push_back([result](const MessageRequest &) { return result; });
}

void ScriptedModalHost::AnswerMessage(MessageAnswer answer)
{
    m_messageAnswers.push_back(std::move(answer));
}

void ScriptedModalHost::AnswerFile(std::optional<QString> path)
{
    m_fileAnswers.push_back([path](const FileDialogRequest &) { return path; });
}

void ScriptedModalHost::AnswerFile(FileAnswer answer)
{
    m_fileAnswers.push_back(std::move(answer));
}

void ScriptedModalHost::AnswerPrint(PrintAnswer answer)
{
    m_printAnswers.push_back(std::move(answer));
}

void ScriptedModalHost::AnswerDialog(DialogAnswer answer)
{
    m_dialogAnswers.push_back(std::move(answer));
}

int ScriptedModalHost::DoShowMessage(const MessageRequest &request)
{
    // Recorded before the queue is checked, so an unexpected message box still shows up in
    // messages.
    messages.push_back(request);
    if (m_messageAnswers.empty()) {
        ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
        return IDCANCEL;
    }
    return TakeFirst(m_messageAnswers)(request);
}

std::optional<QString> ScriptedModalHost::DoChooseFile(const FileDialogRequest &request)
{
    fileDialogs.push_back(request);
    if (m_fileAnswers.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        return std::nullopt;
    }
    return TakeFirst(m_fileAnswers)(request);
}

bool ScriptedModalHost::DoRunPrintDialog(QPrinter &printer)
{
    // Only a count is kept, since a print dialog brings no request value to record.
    ++printDialogs;
    if (m_printAnswers.empty()) {
        ADD_FAILURE() << "unexpected print dialog";
        return false;
    }
    return TakeFirst(m_printAnswers)(printer);
}

int ScriptedModalHost::DoRunDialog(QDialog &dialog)
{
    dialogs.push_back(dialog.windowTitle());
    if (m_dialogAnswers.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
        return IDCANCEL;
    }
    return TakeFirst(m_dialogAnswers)(dialog);
}

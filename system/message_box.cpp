/*
 * Routes each message box through one replaceable handler, with a scoped owner and a default title
 * kept in statics. MsgBox prefers the scoped owner to the caller's, falls back to the default
 * title, and with no handler prints the title and prompt to stderr and answers 0.
 * ScriptedMessageBox installs itself as the handler while it lives, recording each request and
 * answering from its queue.
 */
#include "message_box.h"

#include <cstdio>

namespace platform {
namespace {
MessageBoxHandler& Handler()
{
    static MessageBoxHandler h;
    return h;
}
QString& DefaultTitle()
{
    static QString t;
    return t;
}
QObject*& ScopedOwner()
{
    static QObject* o = nullptr;
    return o;
}
} // namespace

// Scopes nest: each restores the owner that was in force before it, so they must end in reverse
// order of creation.
MessageBoxOwnerScope::MessageBoxOwnerScope(QObject* owner) : previous_(ScopedOwner()) { ScopedOwner() = owner; }
MessageBoxOwnerScope::~MessageBoxOwnerScope() { ScopedOwner() = previous_; }

int MsgBox(const QString& prompt, int buttons, const QString& title, QObject* owner)
{
    if (ScopedOwner())
        owner = ScopedOwner();
    MessageBoxRequest r{prompt, buttons, title.isEmpty() ? DefaultTitle() : title, owner};
    if (!Handler()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(r.title), qPrintable(prompt));
        return 0;
    }
    return Handler()(r);
}

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }
void SetDefaultMessageBoxTitle(const QString& title) { DefaultTitle() = title; }

ScriptedMessageBox::ScriptedMessageBox(int defaultAnswer) : defaultAnswer_(defaultAnswer)
{
    // The lambda captures this, so the handler is usable only while this object lives; the
    // destructor removes it.
    SetMessageBoxHandler([this](const MessageBoxRequest& r) {
        shown_.push_back(r);
        if (whileShown_)
            whileShown_();
        if (answers_.empty())
            return defaultAnswer_;
        const int a = answers_.front();
        answers_.pop_front();
        return a;
    });
}

ScriptedMessageBox::~ScriptedMessageBox() { SetMessageBoxHandler(nullptr); }

} // namespace platform

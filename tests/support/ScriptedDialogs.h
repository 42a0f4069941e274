// SPDX-License-Identifier: MIT
#pragma once

#include "app/Dialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

/// Answers the wizard's questions from a script and records every dialog shown.
class ScriptedDialogs final : public app::Dialogs
{
public:
    enum class Kind
    {
        Warning,
        Message,
        IoError,
        Error
    };
    struct Shown
    {
        Kind kind;
        std::string text;
    };

    /// The answers to the next warning questions, in order; an unscripted question is
    /// answered No.
    void answer(std::initializer_list<bool> answers) { m_answers.insert(m_answers.end(), answers); }

    /// Runs after each dialog has been recorded, while it would be open.
    void whileOpen(std::function<void()> hook) { m_whileOpen = std::move(hook); }

    const std::vector<Shown>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

    bool askWarning(const std::string& text) override
    {
        record(Kind::Warning, text);
        if (m_answers.empty())
            return false;
        const bool yes = m_answers.front();
        m_answers.pop_front();
        return yes;
    }
    void showMessage(const std::string& text) override { record(Kind::Message, text); }
    void showIoError(const std::string& text) override { record(Kind::IoError, text); }
    void showError(const std::string& text) override { record(Kind::Error, text); }

private:
    void record(Kind kind, const std::string& text)
    {
        m_shown.push_back({kind, text});
        if (m_whileOpen)
            m_whileOpen();
    }

    std::function<void()> m_whileOpen;
    std::deque<bool> m_answers;
    std::vector<Shown> m_shown;
};

} // namespace testsupport

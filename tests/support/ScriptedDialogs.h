#pragma once

#include "platform/Dialogs.h"

#include <deque>
#include <string>
#include <vector>

namespace testsupport {

/// Answers the wizard's questions from a script and records every dialog shown.
class ScriptedDialogs final : public platform::Dialogs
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

    const std::vector<Shown>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

    bool askWarning(const std::string& text) override
    {
        m_shown.push_back({Kind::Warning, text});
        if (m_answers.empty())
            return false;
        const bool yes = m_answers.front();
        m_answers.pop_front();
        return yes;
    }
    void showMessage(const std::string& text) override { m_shown.push_back({Kind::Message, text}); }
    void showIoError(const std::string& text) override { m_shown.push_back({Kind::IoError, text}); }
    void showError(const std::string& text) override { m_shown.push_back({Kind::Error, text}); }

private:
    std::deque<bool> m_answers;
    std::vector<Shown> m_shown;
};

} // namespace testsupport

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

/// How the core reports what went wrong.
///
/// - A job that the windows and the terminal start (an installation, an undo) returns a
///   Result: its value, or the Failure that ended it. A step that yields nothing but may fail
///   returns Result<void>: done, or the Failure. It never throws for what the user's files
///   or input do; an exception that crosses a job's entry is a fault of the program.
/// - Inside a job, a step that fails throws platform::InOutError with the path and the reason;
///   the job catches it at its entry and returns it as a Failure.
/// - Something the user must hear of but that does not stop the run (a damaged car list that
///   was read as far as it could be) is a notice: an optional text beside the value.
///
/// A Failure is one line for the user, then every file or item that failed with its reason.
/// The window layer shows text() in its error box; the terminal prints it.
struct Failure
{
    std::string Summary;
    std::vector<std::string> Problems;

    /// The summary and each problem on a line of its own.
    std::string text() const
    {
        std::string text = Summary;
        for (const std::string& problem : Problems)
            text += (text.empty() ? "" : "\n") + problem;
        return text;
    }
};

/// The outcome of a job: its value, or the failure that ended it.
template <class T> class [[nodiscard]] Result
{
public:
    Result(T value) : m_outcome(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_outcome(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return m_outcome.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() { return std::get<0>(m_outcome); }
    const T& value() const { return std::get<0>(m_outcome); }
    const Failure& failure() const { return std::get<1>(m_outcome); }

private:
    std::variant<T, Failure> m_outcome;
};

/// The outcome of a step that yields no value: done (the default), or the failure that ended
/// it. Tested as Result<T> is; there is no value() to take.
template <> class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)) {}

    bool ok() const { return !m_failure.has_value(); }
    explicit operator bool() const { return ok(); }

    const Failure& failure() const { return *m_failure; }

private:
    std::optional<Failure> m_failure;
};

} // namespace platform

#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

/// Why a job of the core did not do what it was asked: one line for the user, then every file
/// or item that failed with its reason. The window layer shows text() in its error box; the
/// terminal prints it. Failures of the core are returned as a Result, not thrown; an exception
/// that crosses a job's entry is a fault of the program, not of the user's files.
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

} // namespace platform

#pragma once

#include "platform/core/SystemCalls.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

// A gate for the file layer's steps, in place while it lives: it records every step and lets a test decide
// the fate of each one (go ahead, fail with an errno value, or end the process right there).
namespace testsupport {

using Step = core::SystemCalls::Step;

inline const char* stepName(Step step)
{
    switch (step) {
    case Step::Open: return "open";
    case Step::Read: return "read";
    case Step::Write: return "write";
    case Step::Sync: return "fsync";
    case Step::Close: return "close";
    case Step::Rename: return "rename";
    case Step::MakeFolder: return "mkdir";
    case Step::SetMode: return "chmod";
    case Step::Remove: return "unlink";
    case Step::Link: return "link";
    case Step::ReadLink: return "readlink";
    case Step::Symlink: return "symlink";
    }
    return "?";
}

struct TakenStep {
    Step step;
    std::filesystem::path path;

    std::string describe() const { return std::string(stepName(step)) + " " + path.string(); }
};

class StepGate final : public core::SystemCalls::Gate {
public:
    // Given the step's number (from 0) and the step; returns 0 to let it go ahead or an errno value.
    using Decision = std::function<int(std::size_t index, const TakenStep& step)>;

    explicit StepGate(Decision decide = {}) : m_decide(std::move(decide)) { core::SystemCalls::setGate(this); }
    ~StepGate() override { core::SystemCalls::setGate(nullptr); }
    StepGate(const StepGate&) = delete;
    StepGate& operator=(const StepGate&) = delete;

    // Fails step `index` with `error`.
    static Decision failAt(std::size_t index, int error)
    {
        return [=](std::size_t taken, const TakenStep&) { return taken == index ? error : 0; };
    }
    // Ends the process with SIGKILL just before step `index` is taken, as a power cut or kill -9 would.
    static Decision killAt(std::size_t index)
    {
        return [=](std::size_t taken, const TakenStep&) {
            if (taken == index)
                ::kill(::getpid(), SIGKILL);
            return 0;
        };
    }
    // Fails every step of one kind with `error`.
    static Decision failEvery(Step step, int error)
    {
        return [=](std::size_t, const TakenStep& taken) { return taken.step == step ? error : 0; };
    }

    int admit(Step step, const std::filesystem::path& path) override
    {
        m_steps.push_back({ step, path });
        return m_decide ? m_decide(m_steps.size() - 1, m_steps.back()) : 0;
    }

    const std::vector<TakenStep>& steps() const { return m_steps; }

private:
    Decision m_decide;
    std::vector<TakenStep> m_steps;
};

}

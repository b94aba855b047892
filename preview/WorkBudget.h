#pragma once

#include "preview/ScriptModel.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace preview {

// Thrown when a preview's work runs past its budget; the generator catches it
// and returns what it has with a problem that says where it stopped.
struct BudgetExceeded : std::runtime_error {
    BudgetExceeded()
        : std::runtime_error("work budget exceeded")
    {
    }
};

// Counts the work of a preview, not its time, so that a preview cut by its
// budget is the same on every run and every machine. Charged in every loop
// whose length a script controls; a budget in milliseconds stands for the
// work a preview does in that time on a reference machine. A stop flag, when
// given, is read every few thousand checks, so that a check costs next to
// nothing.
class WorkBudget {
public:
    // Work units per millisecond of the reference machine: one unit is about
    // one tile looked at by a growth or placement loop. Object placement, the
    // slowest work per unit, does about this many on the development machine;
    // tighter loops (marks around a land's tiles) do more, so they stop early.
    static constexpr std::uint64_t kUnitsPerMs = 200000;

    explicit WorkBudget(int milliseconds, std::shared_ptr<const std::atomic<bool>> stop = nullptr)
        : limit_(static_cast<std::uint64_t>(milliseconds < 0 ? 0 : milliseconds) * kUnitsPerMs)
        , stop_(std::move(stop))
    {
    }

    void Check(std::uint64_t units = 1)
    {
        used_ += units;
        if (used_ > limit_)
            throw BudgetExceeded();
        if (++calls_ % kStopStride == 0 && stop_ && stop_->load(std::memory_order_relaxed))
            throw BudgetExceeded();
    }

    // What the preview works on now, for the message when the budget runs out.
    void At(std::string_view stage, const SourceRef &source)
    {
        stage_ = stage;
        source_ = source;
    }
    std::string_view Stage() const { return stage_; }
    const SourceRef &Source() const { return source_; }
    std::uint64_t Used() const { return used_; }

private:
    static constexpr unsigned kStopStride = 4096;
    std::uint64_t limit_;
    std::shared_ptr<const std::atomic<bool>> stop_;
    unsigned calls_ = 0;
    std::uint64_t used_ = 0;
    std::string_view stage_ = "setup";
    SourceRef source_;
};

}  // namespace preview

#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <utility>

namespace preview {

// Thrown when a preview runs past its time budget; the generator catches it
// and returns what it has with a problem that says so.
struct BudgetExceeded : std::runtime_error {
    BudgetExceeded()
        : std::runtime_error("time budget exceeded")
    {
    }
};

// Checked in every loop whose length a script controls. Reads the clock only
// every few thousand checks, so that a check costs next to nothing.
// A stop flag, when given, is read at the same checks.
class TimeBudget {
public:
    explicit TimeBudget(int milliseconds, std::shared_ptr<const std::atomic<bool>> stop = nullptr)
        : deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds))
        , stop_(std::move(stop))
    {
    }

    void Check()
    {
        if (++calls_ % kStride != 0)
            return;
        if ((stop_ && stop_->load(std::memory_order_relaxed)) || std::chrono::steady_clock::now() > deadline_)
            throw BudgetExceeded();
    }

private:
    static constexpr unsigned kStride = 4096;
    std::chrono::steady_clock::time_point deadline_;
    std::shared_ptr<const std::atomic<bool>> stop_;
    unsigned calls_ = 0;
};

}  // namespace preview

#pragma once

#include <chrono>
#include <stdexcept>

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
class TimeBudget {
public:
    explicit TimeBudget(int milliseconds)
        : deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds))
    {
    }

    void Check()
    {
        if (++calls_ % kStride != 0)
            return;
        if (std::chrono::steady_clock::now() > deadline_)
            throw BudgetExceeded();
    }

private:
    static constexpr unsigned kStride = 4096;
    std::chrono::steady_clock::time_point deadline_;
    unsigned calls_ = 0;
};

}  // namespace preview

#pragma once

#include <string>
#include <string_view>

// A program's standard output, written straight to the system so that a full
// disk or a closed output is noticed: the first failure is kept, and what
// comes after it is not written.
class StandardOutput {
public:
    // Call first thing: a closed standard output is held by the null device
    // opened for reading only, so that no file the program opens takes its
    // number, and writes meant for standard output still fail.
    static void HoldIfClosed();

    void Write(std::string_view bytes);

    bool Failed() const { return m_error != 0; }
    // "writing to standard output failed (No space left on device)"
    std::string Failure() const;

private:
    int m_error = 0;
};

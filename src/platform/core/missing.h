#pragma once
// Thrown when a script reaches for an object, child or component that is not
// there. The engine catches it around every hook call, logs one line and ends
// just that call: the frame and the game go on.
#include <exception>
#include <string>

namespace tb {

class MissingReference : public std::exception {
public:
    explicit MissingReference(std::string what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string what_;
};

}  // namespace tb

#pragma once

// The running stage event script.
class StageControl {
public:
    void Clear() {}
};

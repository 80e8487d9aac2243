#pragma once

#include <typeinfo>

#include "engine/core/Task.h"

// dynamic_cast<T*> for the tasks of one walk along a layer, keeping the
// answer for the last class met: a layer of one class of shots pays the
// run-time type test once per walk instead of once per task. A class met
// again under another type_info object only costs a fresh test.
template <class T>
class TaskCast {
public:
    T* operator()(Task* task) {
        const std::type_info* type = &typeid(*task);
        if (type != type_) {
            type_ = type;
            is_ = dynamic_cast<T*>(task) != nullptr;
        }
        return is_ ? static_cast<T*>(task) : nullptr;
    }

private:
    const std::type_info* type_ = nullptr;
    bool is_ = false;
};

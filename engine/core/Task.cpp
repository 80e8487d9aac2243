/*
 * Routes task storage through the global pool; noexcept lets a failed new yield null.
 */
#include "engine/core/Task.h"

#include "engine/core/MemoryPool.h"

void* Task::operator new(std::size_t bytes) noexcept { return MemoryPool::Alloc(bytes); }

void Task::operator delete(void* block) noexcept { MemoryPool::Free(block); }

/*
 * Tasks live in MemoryPool; since new is noexcept, a null block yields a null task.
 */
#include "engine/Task.h"

#include "engine/MemoryPool.h"

void* Task::operator new(std::size_t bytes) noexcept { return MemoryPool::Alloc(bytes); }

void Task::operator delete(void* block) noexcept { MemoryPool::Free(block); }

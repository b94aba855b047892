#pragma once

// Makes the allocator hand memory back to the system as soon as it is freed
// in large pieces. By default it learns from each large block freed to keep
// blocks up to that size, and several megabytes free at the top of each
// thread's heap, for reuse. An editor analyses its scripts on worker threads
// and keeps little of each analysis, so that reserve would be most of what
// it holds for a large script. Called once, first thing in the program.
void UseCompactHeap();

// Hands back to the system the whole pages that freed memory leaves in the
// allocator's heaps, those of worker threads included: a heap returns only
// its free top by itself, and the many small blocks of an analysis leave
// free pages below blocks still in use. Called after a large piece of work
// has let go of its temporary memory; it costs a walk over the free blocks.
void ReleaseFreedMemory();

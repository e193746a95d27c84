// What every program sets up about signals before it writes a file.
#pragma once

namespace radix {

// SIGXFSZ is ignored, so that a write past the file-size limit (ulimit -f)
// fails with EFBIG like a write to a full disk, and the writer's own undo
// puts the file back, instead of the program being killed half-way through
// a write. Programs started from here get the default back (exec resets
// handlers but not an ignored signal, so commands run for the printer get
// it from the spawn attributes).
void IgnoreFileSizeSignal();

// SIGPIPE is ignored, so that writing to a pipe whose reader has gone
// (radix-tool batch ... | head -1) fails with EPIPE like any write error:
// the program says so and ends with its status for output that cannot be
// written, instead of being killed. The programs it starts in its place
// (execv) keep it ignored.
void IgnoreBrokenPipeSignal();

}  // namespace radix

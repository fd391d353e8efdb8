// The processors the program may run on. Each platform implements it in its
// own folder under src/platform/.
#pragma once

// How many processors this process may run on: those of its affinity mask
// (taskset, a container's CPU set, Windows' processor affinity), at least 1.
int usableprocessors();

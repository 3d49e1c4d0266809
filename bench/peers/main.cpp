// Does the peers' side of each benchmark: from memory to memory, as ours does.
#include "bench/worker.h"

int main()
{
    return ServeRequests();
}

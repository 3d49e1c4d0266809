/* Loaded with LD_PRELOAD into Wine's 64-bit loader: moves the program break up past the page at 0x7ffe0000, where
 * Wine maps the shared user data, as the kernel's random placement of the heap now and then does by itself. Each
 * process whose break starts below that page appends a line to the file that HIGH_BREAK_REPORT names: its program,
 * the break it started with, the break it ended with, and the error that refused the move (0 if none did). */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#define SHARED_USER_DATA 0x7ffe0000u
#define ALLOCATION_UNIT 0x10000u /* the page stands alone in its 64 KiB unit of address space */

__attribute__((constructor)) static void move_break_past_shared_user_data(void)
{
    uintptr_t target = SHARED_USER_DATA + ALLOCATION_UNIT;
    uintptr_t first = (uintptr_t)sbrk(0);
    if (first >= target)
        return;
    int error = brk((void*)target) == 0 ? 0 : errno;
    uintptr_t last = (uintptr_t)sbrk(0);

    char program[256] = "?";
    ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length > 0)
        program[length] = '\0';
    const char* report = getenv("HIGH_BREAK_REPORT");
    int file = report ? open(report, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644) : -1;
    if (file >= 0)
    {
        dprintf(file, "%s %#lx %#lx %d\n", program, (unsigned long)first, (unsigned long)last, error);
        close(file);
    }
}

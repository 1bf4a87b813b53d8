/*
 * Multiplies the count of physical memory pages by their size.
 */
#include "game/menus/DeviceMemory.h"

#include <unistd.h>

float SystemMemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf reports failure as -1.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Doubles keep the byte count from overflowing a 32-bit long.
    return float(double(pages) * double(pageSize) / (1024.0 * 1024.0));
}

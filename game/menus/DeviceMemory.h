#pragma once

// The device's system memory in megabytes, as the platform reports it (0 when it cannot tell).
float SystemMemoryMegabytes();

// The number of allocations the process has made through operator new so far.
#pragma once

long long AllocationCount();

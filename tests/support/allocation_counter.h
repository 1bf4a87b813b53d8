#pragma once

#include <functional>

// Linking this counter into a test program replaces its operator new with one that counts, so tests can
// check that some work costs no heap allocation. Give such tests a program of their own where the
// sanitizer's operator new matters to the other tests.
namespace test_support {

long AllocationsDuring(const std::function<void()>& work);

} // namespace test_support

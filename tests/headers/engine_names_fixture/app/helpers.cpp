/*
 * Four functions return fixed numbers; PublicOperation adds three of them, 1 + 2 + 3 = 6.
 */
namespace {

int helper() { return 1; }
int Helper() { return 2; }

} // namespace

static int Other() { return 3; }

int PublicOperation() { return helper() + Helper() + Other(); }
int publicRead() { return 4; }

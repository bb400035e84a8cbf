// The random numbers of the modulated filters and the chorus. By default the C runtime's rand;
// tests install a source of their own so that they never depend on a runtime's sequence.
#pragma once

using RandomSourceFn = int (*)();

// The next value, 0..RAND_MAX of the current source.
int TDRandom();
// Installs a source (null restores the C runtime's rand); returns the previous one.
RandomSourceFn SetRandomSource(RandomSourceFn source);

#pragma once

// Standard time zone of a longitude in the program's sign (hours added to the
// local clock to get Universal Time, so places east of Greenwich are negative):
// the nearest multiple of 15 degrees, symmetric on both sides of Greenwich
// (5.63 W gives 0, 20 W gives 1, 75 W gives 5, 31 E gives -2, 37.5 E gives -3).
double StandardZone(double longitude);

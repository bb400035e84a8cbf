// The fixture library belongs to the Purlane pack.
#include "EffectLibrary.h"

const PackConstants& LibraryPack() { return GetPackConstants(Pack::Purlane); }

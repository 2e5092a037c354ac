#pragma once
// The one salary and the one pension per person that the RapidoPlan pages
// edit. Each page takes the person's first object of its kind (its kind set
// joined with the owner bit, 4 for the first person and 5 for the spouse);
// a plan without one gets one, named after the person's possessive and out
// of use, so that the page always has an object to edit and the projection
// leaves it out until the page gives it an amount.

#include "core/cell.h"

class CModelObj;
class CMoxDoc;
class CPension;
class CSalary;

CSalary* FindOrCreateRapidoSalary(CMoxDoc& doc, bool spouse);
CPension* FindOrCreateRapidoPension(CMoxDoc& doc, bool spouse);

// The object is in use exactly when its amount is not 0; true on a change.
bool SetInUseByAmount(CModelObj& object, CCell amount);

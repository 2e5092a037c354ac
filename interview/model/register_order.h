#pragma once
// The order of a register's rows: by name, start date or end date of the
// plan objects, and where a new object's row goes so that objects with equal
// keys keep the order of their array.

#include <cstdint>
#include <vector>

class CEffGen;

// Sort keys of a register; any other value keeps the array's order.
namespace register_sort {
enum : int16_t { kNone = -1, kByName = 0, kByStart = 1, kByEnd = 2 };
}  // namespace register_sort

// -1 when a sorts before b, 0 when their keys are equal (always for an
// unknown key, and for dates of objects that have none), 1 otherwise. Names
// compare byte by byte; dates resolve through the current plan's events.
int CompareRegisterObjects(int sortKey, const CEffGen& a, const CEffGen& b);
// The index before which object belongs among rows (their objects in order),
// or -1 to append: the first row the object sorts before.
int FindRegisterInsertIndex(int sortKey, const CEffGen& object, const std::vector<const CEffGen*>& rows);

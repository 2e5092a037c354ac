#pragma once
// Stand-ins for the plan records whose classes have not joined the document
// yet: the desk-top list (schema 0xA6), the online-access list (schema 391)
// and the plan-file information record (CFPIInfo). Each keeps the place and
// the frame of its field in the document block: a list is stored as an empty
// block of its schema and a read one is skipped; the record is stored as a
// null reference and a file holding one is refused. The real classes replace
// these functions one by one.

class CArchive;

void SerializePendingDeskTops(CArchive& ar);
void SerializePendingOnlineAccess(CArchive& ar);
void SerializePendingFpiInfo(CArchive& ar);

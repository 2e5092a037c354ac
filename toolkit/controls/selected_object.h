#pragma once
// Drawing objects held for one scope. A drawing function that makes pens,
// brushes or fonts, or selects them into a context, holds each in one of
// these, so that every exit path (an early return included) puts back what
// the context had and frees what the function made.

#include "platform/win/win_types.h"

// Owns a drawing object that is not selected (a brush handed to FillRect, a
// region) and deletes it at the end of the scope. Null holds nothing.
class CDrawingObject {
public:
    explicit CDrawingObject(HGDIOBJ object) : m_object(object) {}
    ~CDrawingObject();
    CDrawingObject(const CDrawingObject&) = delete;
    CDrawingObject& operator=(const CDrawingObject&) = delete;

    HGDIOBJ Get() const { return m_object; }
    operator HGDIOBJ() const { return m_object; }

private:
    HGDIOBJ m_object;
};

// Selects an object into a context for one scope. The end of the scope puts
// back what the first selection replaced, then deletes the object when the
// holder owns it. A null object selects nothing, so an optional font needs
// no branch at the call.
class CSelectedObject {
public:
    enum Ownership { kBorrowed, kOwned };

    CSelectedObject(HDC dc, HGDIOBJ object, Ownership ownership = kBorrowed);
    ~CSelectedObject();
    CSelectedObject(const CSelectedObject&) = delete;
    CSelectedObject& operator=(const CSelectedObject&) = delete;

    // Selects another object of the same kind for the rest of the scope (a
    // pen per segment); the end of the scope still puts back the object the
    // first selection replaced. The holder does not own it.
    void Select(HGDIOBJ object);
    // False when nothing was selected: a null object, or one the context
    // refused (a wrong handle).
    bool Selected() const { return m_previous != nullptr; }

private:
    HDC m_dc;
    HGDIOBJ m_owned;
    HGDIOBJ m_previous = nullptr;  // what the first selection replaced
};

// A solid pen one pixel wide, made and selected for one scope.
class CSelectedPen : public CSelectedObject {
public:
    CSelectedPen(HDC dc, COLORREF colour);
};

#pragma once
// The caption and owner's radios of a person's item (a salary, a pension) in
// its detail dialog: an item edited keeps its owner, the other person's radio
// disabled; a new one is offered to the spouse only in a plan with a spouse.

class CDetailDlg;

struct OwnerRadios {
    int you;
    int spouse;
};

// owner: 0 the first person, 1 the spouse. Once the fields show their
// values: the focus goes to the owner's radio.
void SetUpOwnerRadios(CDetailDlg& dialog, OwnerRadios radios, int owner);

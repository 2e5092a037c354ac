#pragma once
// The expert who explains each part of the interview: a tutor program that
// plays recorded segments when the multimedia option is on, else the
// partner's workbook text for the page. Segments are 1 to 33, and 34 for all
// of them.

#include <string>

constexpr int kAllSegments = 34;
constexpr unsigned kExpertTopicBase = 0x80000;

// The segment of a page by its dialog template; 0 for a page without one.
int SegmentOfTemplate(unsigned templateId);
// The segment the expert-topics command passes for a page: its template's
// when the partner enables the multimedia expert, else 0.
int ExpertSegmentForPage(unsigned templateId);
// "SEG05" for segment 5, "ALLSEGS" for all of them.
std::string SegmentFileName(int segment);
// The title the constants file gives the segment, else its file name.
std::string SegmentTitle(int segment);
// The workbook topic the topics dialog shows for a segment.
unsigned SegmentWorkbookTopic(int segment);

// What starting the tutor gave.
enum TutorResult {
    kTutorStarted = 0,
    kTutorAlreadyRunning = 1,
    kTutorFailed = 2,
    kTutorNoFolder = 3,
    kTutorMissing = 4,
};

// Starts "TUTOR.EXE" of the program's folder on the segment with an
// argument list (never a command line): the multimedia folder, the
// segment's file name, the position of its 600 x 416 window centred on the
// main window (on the desktop when the main window is not wholly on it), and
// the script path. The folder must be set and exist.
int RunMultimediaTutor(int segment);
// The tutor on the segment when the multimedia option is on (its failures
// told in a box), else the partner's workbook text of the topic, if any.
void ShowMultimediaExpert(int segment, unsigned topic);

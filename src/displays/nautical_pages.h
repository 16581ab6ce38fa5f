// The navigator's daily pages, one UT day after another, laid out for an
// 80-column screen as the printed nautical almanacs lay them out, and their
// records.
//
// A day's page, in line columns (column 1 the control column):
//   title     "2027 June 21 (Monday)", the edition's Delta T
//   hours A   0 h to 23 h: UT, GHA of Aries, GHA and Dec of Venus, Mars and
//             Jupiter (each heading with the planet's magnitude); under
//             each planet its v and d, the mean of the day's hourly values
//   hours B   0 h to 23 h: UT, GHA and Dec of Saturn, of the Sun, and the
//             Moon's GHA, v, Dec, d and HP; under them Saturn's v and d,
//             the Sun's SD and d, the Moon's SD
//   stars     the 57 stars in alphabetical order, down the left half then
//             the right, with SHA and Dec at 12 h UT
//   the day   the Sun's equation of time at 0 h and 12 h and its meridian
//             passage; the Moon's upper and lower passages, age and
//             illuminated fraction; the planets' passages
//   latitudes 72 N to 60 S: nautical and civil twilight, sunrise, sunset,
//             civil and nautical twilight, moonrise and moonset, LMT on the
//             Greenwich meridian; "** **" above all day (for a twilight:
//             the Sun above the horizon all day), "// //" twilight all
//             night, "-- --" below all day; an hour of 24 or more is on
//             the next day (the day had none)
// GHA and SHA "ddd mm.m", Dec "N23 26.2" (S south), v and d in minutes of
// arc (d positive northward), HP in minutes, times "hh mm" UT (LMT in the
// latitude table), the equation of time "-mm ss" (positive: the Sun ahead
// of the mean Sun).
#pragma once

#include <string>
#include <vector>

#include "astro/edition.h"
#include "astro/ephemeris_context.h"
#include "astro/nautical_almanac.h"
#include "displays/table_columns.h"
#include "displays/table_output.h"
#include "settings/output.h"
#include "settings/settings.h"

// The lines of one day's page.
std::vector<std::string> NauticalDayLines(const NauticalDay& day, bool deltaTPredicted);

// The columns of the records: one record per object and hour (object,
// jd_ut, iso_ut, gha_degrees, dec_degrees, v_arcmin, d_arcmin, hp_arcmin;
// ARIES its GHA alone), per star and day (object the full name, jd_ut,
// iso_ut, sha_degrees, dec_degrees), per body and day (its semidiameter,
// equation of time, meridian passages, the Moon's age and illuminated
// fraction, a planet's magnitude) and per latitude and event
// (latitude_degrees, event, iso_lmt, mark; jd_ut and iso_ut the day's 0 h).
std::vector<std::string> NauticalColumns();

// The records of one day, in the order of NauticalColumns.
std::vector<TableCells> NauticalDayRecords(const NauticalDay& day);

// The event names of the records, in PageEvent order.
const char* PageEventName(PageEvent event);

// The menu action for F12 (Esc n) in the editions other than 1989: the
// daily page of the UT day of the start date of `settings`, to the screen
// and the output file, then the pause prompt.  Returns what it decoded.
SettingsDecoded ShowNauticalPages(const SettingsRecord& settings, OutputFile& output,
                                  EphemerisContext& context);

// The most days one table takes: ten years of pages.
inline constexpr int MaxNauticalDays = 3660;

// Writes `days` days of pages from the UT day that holds `startJd` (its
// 0 h), each day's lines and records, to `out`.  The places of a day come
// from `edition` or, when it is null, from the edition of the day's date
// (EditionForDate); a Moon's age whose new Moon lies before that edition's
// span is taken from the edition that holds it.  A day the ephemeris
// refuses gives its message and the edition's span and ends the table.
// The result counts the days written as its lines.
TableResult NauticalTable(double startJd, int days, const Edition* edition, const TableOutput& out);

// SPDX-License-Identifier: MIT
#include "catalogue/CatalogRows.h"

#include "catalogue/SoundSet.h"

#include <cstddef>

namespace catalogue {

namespace {

// Engine start, stop, first and second engine sound, horn; rows share a set by pointer.
constexpr std::array<SoundSet, 33> soundSets{{
    {"fordT_on.wav", "fordT_off.wav", "fordT_0.wav", "fordT_1.wav", "horn11.wav"},        // 1
    {"fordA_on.wav", "fordA_off.wav", "fordA_0.wav", "fordA_1.wav", "horn1.wav"},         // 2
    {"fordV8_on.wav", "fordV8_off.wav", "fordV8_0.wav", "fordV8_1.wav", "horn5.wav"},     // 3
    {"bug_on.wav", "bug_off.wav", "miller_0.wav", "miller_1.wav", ""},                    // 4
    {"aubur_on.wav", "aubur_off.wav", "aubur_0.wav", "aubur_1.wav", "horn9.wav"},         // 5
    {"alfa8C_on.wav", "alfa8C_of.wav", "alfa8C_0.wav", "alfa_1.wav", ""},                 // 6
    {"alfa8C_on.wav", "alfa8C_of.wav", "alfa8C_0.wav", "alfa8C_1.wav", "horn13.wav"},     // 7
    {"merc_on.wav", "merc_off.wav", "merc_0.wav", "merc_1.wav", "horn13.wav"},            // 8
    {"bug_on.wav", "bug_off.wav", "bug_0.wav", "bug_2.wav", ""},                          // 9
    {"pontiac_on.wav", "pontiac_off.wav", "pontiac_0.wav", "pontiac_1.wav", "horn3.wav"}, // 10
    {"black_on.wav", "black_off.wav", "black_0.wav", "black_1.wav", "horn5.wav"},         // 11
    {"hudson_on.wav", "hudson_off.wav", "hudson_0.wav", "pontiac_1.wav", "horn7.wav"},    // 12
    {"cad_on.wav", "cad_off.wav", "cad_0.wav", "cad_1.wav", "horn13.wav"},                // 13
    {"cad_on.wav", "cad_off.wav", "cad_0.wav", "cad_1.wav", "horn12.wav"},                // 14
    {"cheve_on.wav", "cheve_of.wav", "cheve_0.wav", "cheve_1.wav", "horn3.wav"},          // 15
    {"chev6_on.wav", "chev6_off.wav", "chev6_0.wav", "chev6_1.wav", "horn10.wav"},        // 16
    {"arrow_on.wav", "arrow_off.wav", "arrow_0.wav", "arrow_1.wav", "horn14.wav"},        // 17
    {"cord_on.wav", "cord_off.wav", "cord_0.wav", "cord10_1.wav", "horn9.wav"},           // 18
    {"cord_on.wav", "cord_off.wav", "cord_0.wav", "cord_1.wav", "horn9.wav"},             // 19
    {"dues_on.wav", "dues_off.wav", "dues_0.wav", "dues_1.wav", "horn14.wav"},            // 20
    {"bug_on.wav", "bug_off.wav", "deu_0.wav", "deu_1.wav", ""},                          // 21
    {"airflow_on.wav", "airflow_of.wav", "airflow_0.wav", "airflow_1.wav", "horn4.wav"},  // 22
    {"buick_on.wav", "buick_off.wav", "buick_0.wav", "buick_1.wav", "horn6.wav"},         // 23
    {"truck_on.wav", "truck_of.wav", "truck_0.wav", "truck_1.wav", "horn8.wav"},          // 24
    {"", "", "", "", "horn13.wav"},                                                       // 25
    {"", "", "", "", "horn5.wav"},                                                        // 26
    {"jet_on.wav", "jet_off.wav", "jet_0.wav", "jet_1.wav", ""},                          // 27
    {"", "", "", "", "horn2.wav"},                                                        // 28
    {"", "", "", "", "horn1.wav"},                                                        // 29
    {"ele_on.wav", "ele_off.wav", "ele0.wav", "ele1.wav", "horn9.wav"},                   // 30
    {"m6H_on.wav", "m6H_off.wav", "m6H_0.wav", "m6H_1.wav", ""},                          // 31
    {"", "", "", "", "horn12.wav"},                                                       // 32
    {"phant_on.wav", "phant_off.wav", "phant_0.wav", "phant_1.wav", "horn14.wav"},        // 33
}};

// Makes the row that opens a group of cars. It carries no caption: the group names stand only in
// the comments beside the table, so code that wants to show one must get it elsewhere. Being
// constexpr, it lets the whole table be built at compile time.
constexpr CatalogRow makeHeader()
{
    // The three names are empty views and the sound pointer is null, so code walking the table has
    // to look at Kind, or test Sounds, before it follows the pointer. Kind is also the only field
    // in which this row differs from a separator.
    return {RowKind::MakeHeader, {}, {}, {}, nullptr};
}

// Makes the row that stands between two groups. It comes after the last car of a group and
// directly before the next header, as row 31 does between car 30 and header 32. The final group
// has none after it, so the table ends on a car, row 207, and a loop that closes a group at each
// separator must close the last one at the end of the table.
constexpr CatalogRow separator()
{
    // Separators take up an index like any other row. Dropping one moves every later row down by
    // one, and with it whatever refers to those rows by number.
    return {RowKind::Separator, {}, {}, {}, nullptr};
}

// soundSet counts from 1, as the sets are numbered in the data.
constexpr CatalogRow car(std::string_view primaryModel, std::string_view secondaryModel,
                         std::string_view crashModel, int soundSet)
{
    // The set number must lie from 1 to 33: number 5 takes soundSets[4], while 0 would wrap to a
    // huge index and 34 would point past the last set. The row keeps an address and not a copy, so
    // an edit to a set reaches each car that uses it; set 1 alone serves rows 1 to 30. Add new
    // sets at the end, because one put in the middle shifts the numbers that later rows pass. The
    // three names share one type, so the compiler does not notice when two are swapped.
    return {RowKind::Car, primaryModel, secondaryModel, crashModel,
            &soundSets[static_cast<std::size_t>(soundSet - 1)]};
}

// A row's position is its number, repeated in the comment beside it: 208 rows from 0 to 207, made
// of 20 headers, 19 separators and 169 cars. CatalogRowCount has to match. With too many rows the
// build fails, but with too few std::array silently fills the end with zeroed rows, so after a
// removal change the count too. A row put in the middle renumbers all that follow, and their
// comments. Groups and sound sets do not run in step: rows 181 and 183 use set 2, like rows 33 to
// 60, and the group at row 128 uses sets 13 and 14.
constexpr std::array<CatalogRow, CatalogRowCount> rows{{
    makeHeader(),                                                       // 0 [--Bolt Ace--]
    car("fordtco00.4ds", "fordtco10.4ds", "fordTrun.4ds", 1),           // 1
    car("fordtco01.4ds", "fordtco11.4ds", "fordTrun.4ds", 1),           // 2
    car("fordtco02.4ds", "fordtco12.4ds", "fordTrun.4ds", 1),           // 3
    car("fordtco03.4ds", "fordtco13.4ds", "fordTrun.4ds", 1),           // 4
    car("fordtco04.4ds", "fordtco14.4ds", "fordTrun.4ds", 1),           // 5
    car("fordtFor00.4ds", "fordtFor10.4ds", "fordor.4ds", 1),           // 6
    car("fordtFor01.4ds", "fordtFor11.4ds", "fordor.4ds", 1),           // 7
    car("fordtFor02.4ds", "fordtFor12.4ds", "fordor.4ds", 1),           // 8
    car("fordtFor03.4ds", "fordtFor13.4ds", "fordor.4ds", 1),           // 9
    car("fordtFor04.4ds", "fordtFor14.4ds", "fordor.4ds", 1),           // 10
    car("fordtpi00.4ds", "fordtpi10.4ds", "pickup.4ds", 1),             // 11
    car("fordtpi01.4ds", "fordtpi11.4ds", "pickup.4ds", 1),             // 12
    car("fordtpi02.4ds", "fordtpi12.4ds", "pickup.4ds", 1),             // 13
    car("fordtpi03.4ds", "fordtpi13.4ds", "pickup.4ds", 1),             // 14
    car("fordtpi04.4ds", "fordtpi14.4ds", "pickup.4ds", 1),             // 15
    car("fordtru00.4ds", "fordtru10.4ds", "fordTrun.4ds", 1),           // 16
    car("fordtru01.4ds", "fordtru11.4ds", "fordTrun.4ds", 1),           // 17
    car("fordtru02.4ds", "fordtru12.4ds", "fordTrun.4ds", 1),           // 18
    car("fordtru03.4ds", "fordtru13.4ds", "fordTrun.4ds", 1),           // 19
    car("fordtru04.4ds", "fordtru14.4ds", "fordTrun.4ds", 1),           // 20
    car("fordtto00.4ds", "fordtto10.4ds", "fordTrun.4ds", 1),           // 21
    car("fordtto01.4ds", "fordtto11.4ds", "fordTrun.4ds", 1),           // 22
    car("fordtto02.4ds", "fordtto12.4ds", "fordTrun.4ds", 1),           // 23
    car("fordtto03.4ds", "fordtto13.4ds", "fordTrun.4ds", 1),           // 24
    car("fordtto04.4ds", "fordtto14.4ds", "fordTrun.4ds", 1),           // 25
    car("fordtTud00.4ds", "fordtTud10.4ds", "fordTrun.4ds", 1),         // 26
    car("fordtTud01.4ds", "fordtTud11.4ds", "fordTrun.4ds", 1),         // 27
    car("fordtTud02.4ds", "fordtTud12.4ds", "fordTrun.4ds", 1),         // 28
    car("fordtTud03.4ds", "fordtTud13.4ds", "fordTrun.4ds", 1),         // 29
    car("fordtTud04.4ds", "fordtTud14.4ds", "fordTrun.4ds", 1),         // 30
    separator(),                                                        // 31
    makeHeader(),                                                       // 32 [--Bolt Model B--]
    car("ForAca00.4ds", "ForAca11.4ds", "coupe.4ds", 2),                // 33
    car("ForAca01.4ds", "ForAca12.4ds", "coupe.4ds", 2),                // 34
    car("ForAca02.4ds", "ForAca13.4ds", "coupe.4ds", 2),                // 35
    car("ForAca03.4ds", "ForAca10.4ds", "coupe.4ds", 2),                // 36
    car("ForAcou00.4ds", "ForAcou10.4ds", "fordAtud.4ds", 2),           // 37
    car("ForAcou01.4ds", "ForAcou11.4ds", "fordAtud.4ds", 2),           // 38
    car("ForAcou02.4ds", "ForAcou12.4ds", "fordAtud.4ds", 2),           // 39
    car("ForAcou03.4ds", "ForAcou13.4ds", "fordAtud.4ds", 2),           // 40
    car("ForAde00.4ds", "ForAde10.4ds", "delivery.4ds", 2),             // 41
    car("ForAde01.4ds", "ForAde11.4ds", "delivery.4ds", 2),             // 42
    car("ForAde02.4ds", "ForAde12.4ds", "delivery.4ds", 2),             // 43
    car("ForAde03.4ds", "ForAde13.4ds", "delivery.4ds", 2),             // 44
    car("ForAfo00.4ds", "ForAfo10.4ds", "fordor.4ds", 2),               // 45
    car("ForAfo01.4ds", "ForAfo11.4ds", "fordor.4ds", 2),               // 46
    car("ForAfo02.4ds", "ForAfo12.4ds", "fordor.4ds", 2),               // 47
    car("ForAfo03.4ds", "ForAfo13.4ds", "fordor.4ds", 2),               // 48
    car("ForApic00.4ds", "ForApic10.4ds", "fordApickD.4ds", 2),         // 49
    car("ForApic01.4ds", "ForApic11.4ds", "fordApickD.4ds", 2),         // 50
    car("ForApic02.4ds", "ForApic12.4ds", "fordApickD.4ds", 2),         // 51
    car("ForApic03.4ds", "ForApic13.4ds", "fordApickD.4ds", 2),         // 52
    car("ForAro00.4ds", "ForAro10.4ds", "fordAtud.4ds", 2),             // 53
    car("ForAro01.4ds", "ForAro11.4ds", "fordAtud.4ds", 2),             // 54
    car("ForAro02.4ds", "ForAro12.4ds", "fordAtud.4ds", 2),             // 55
    car("ForAro03.4ds", "ForAro13.4ds", "fordAtud.4ds", 2),             // 56
    car("ForAtu00.4ds", "ForAtu10.4ds", "fordAtud.4ds", 2),             // 57
    car("ForAtu01.4ds", "ForAtu11.4ds", "fordAtud.4ds", 2),             // 58
    car("ForAtu02.4ds", "ForAtu12.4ds", "fordAtud.4ds", 2),             // 59
    car("ForAtu03.4ds", "ForAtu13.4ds", "fordAtud.4ds", 2),             // 60
    separator(),                                                        // 61
    makeHeader(),                                                       // 62 [--Bolt V8--]
    car("forVco00.4ds", "forVco10.4ds", "coupe.4ds", 3),                // 63
    car("forVco01.4ds", "forVco11.4ds", "coupe.4ds", 3),                // 64
    car("forVco02.4ds", "forVco12.4ds", "coupe.4ds", 3),                // 65
    car("forVco03.4ds", "forVco13.4ds", "coupe.4ds", 3),                // 66
    car("forVfor00.4ds", "forVfor10.4ds", "fordor.4ds", 3),             // 67
    car("forVfor01.4ds", "forVfor11.4ds", "fordor.4ds", 3),             // 68
    car("forVfor02.4ds", "forVfor12.4ds", "fordor.4ds", 3),             // 69
    car("forVfor03.4ds", "forVfor13.4ds", "fordor.4ds", 3),             // 70
    car("forVRo00.4ds", "forVRo10.4ds", "fordV8road.4ds", 3),           // 71
    car("forVRo01.4ds", "forVRo11.4ds", "fordV8road.4ds", 3),           // 72
    car("forVRo02.4ds", "forVRo12.4ds", "fordV8road.4ds", 3),           // 73
    car("forVRo03.4ds", "forVRo13.4ds", "fordV8road.4ds", 3),           // 74
    car("forVto00.4ds", "forVto10.4ds", "phaeton.4ds", 3),              // 75
    car("forVto01.4ds", "forVto11.4ds", "phaeton.4ds", 3),              // 76
    car("forVto02.4ds", "forVto12.4ds", "phaeton.4ds", 3),              // 77
    car("forVto03.4ds", "forVto13.4ds", "phaeton.4ds", 3),              // 78
    car("forVtud00.4ds", "forVtud10.4ds", "fordV8tud.4ds", 3),          // 79
    car("forVtud01.4ds", "forVtud11.4ds", "fordV8tud.4ds", 3),          // 80
    car("forVtud02.4ds", "forVtud12.4ds", "fordV8tud.4ds", 3),          // 81
    car("forVtud03.4ds", "forVtud13.4ds", "fordV8tud.4ds", 3),          // 82
    separator(),                                                        // 83
    makeHeader(),                                                       // 84 [--Brubaker--]
    car("miller00.4ds", "miller10.4ds", "millerRacing.4ds", 4),         // 85
    separator(),                                                        // 86
    makeHeader(),                                                       // 87 [--Kalvo Speedster--]
    car("speedster00.4ds", "speedster10.4ds", "speedster.4ds", 5),      // 88
    car("speedster01.4ds", "speedster11.4ds", "speedster.4ds", 5),      // 89
    car("speedster02.4ds", "speedster12.4ds", "speedster.4ds", 5),      // 90
    separator(),                                                        // 91
    makeHeader(),                                                       // 92 [--Caesar--]
    car("alfa00.4ds", "alfa10.4ds", "alfaMonza.4ds", 6),                // 93
    car("alfa8C00.4ds", "alfa8C10.4ds", "alfaRacing.4ds", 7),           // 94
    car("alfa8C01.4ds", "alfa8C11.4ds", "alfaRacing.4ds", 7),           // 95
    separator(),                                                        // 96
    makeHeader(),                                                       // 97 [--Celeste--]
    car("merced500K00.4ds", "merced500K10.4ds", "MERCEDES.4ds", 8),     // 98
    car("merced500K01.4ds", "merced500K11.4ds", "MERCEDES.4ds", 8),     // 99
    separator(),                                                        // 100
    makeHeader(),                                                       // 101 [--Corrozella--]
    car("bugatti00.4ds", "bugatti10.4ds", "bugattiRacing.4ds", 9),      // 102
    car("bugatti01.4ds", "bugatti11.4ds", "bugattiRacing.4ds", 9),      // 103
    separator(),                                                        // 104
    makeHeader(),                                                       // 105 [--Crusader--]
    car("pontFor00.4ds", "pontFor10.4ds", "pont_ford.4ds", 10),         // 106
    car("pontFor01.4ds", "pontFor11.4ds", "pont_ford.4ds", 10),         // 107
    car("pontTud00.4ds", "pontTud10.4ds", "pont_ford.4ds", 10),         // 108
    car("pontTud01.4ds", "pontTud11.4ds", "pont_ford.4ds", 10),         // 109
    separator(),                                                        // 110
    makeHeader(),                                                       // 111 [--Falconer--]
    car("blackha00.4ds", "blackha10.4ds", "fordor.4ds", 11),            // 112
    car("blackha01.4ds", "blackha11.4ds", "fordor.4ds", 11),            // 113
    car("black00.4ds", "black10.4ds", "fordor.4ds", 11),                // 114
    car("taxi00.4ds", "taxi10.4ds", "fordor.4ds", 11),                  // 115
    separator(),                                                        // 116
    makeHeader(),                                                       // 117 [--Guardian--]
    car("hudcou00.4ds", "hudcou10.4ds", "pont_coup.4ds", 12),           // 118
    car("hudcou01.4ds", "hudcou11.4ds", "pont_coup.4ds", 12),           // 119
    car("hudcou02.4ds", "hudcou12.4ds", "pont_coup.4ds", 12),           // 120
    car("hudfor00.4ds", "hudfor10.4ds", "pont_ford.4ds", 12),           // 121
    car("hudfor01.4ds", "hudfor11.4ds", "pont_ford.4ds", 12),           // 122
    car("hudfor02.4ds", "hudfor12.4ds", "pont_ford.4ds", 12),           // 123
    car("hudtu00.4ds", "hudtu10.4ds", "pont_ford.4ds", 12),             // 124
    car("hudtu01.4ds", "hudtu11.4ds", "pont_ford.4ds", 12),             // 125
    car("hudtu02.4ds", "hudtu12.4ds", "pont_ford.4ds", 12),             // 126
    separator(),                                                        // 127
    makeHeader(),                                                       // 128 [--Lassiter--]
    car("hartmann00.4ds", "hartmann10.4ds", "hartmann.4ds", 13),        // 129
    car("hearseCa00.4ds", "hearseCa10.4ds", "hearse_Ca.4ds", 14),       // 130
    car("cad_ford00.4ds", "cad_ford10.4ds", "cad4.4ds", 14),            // 131
    car("cad_phaeton00.4ds", "cad_phaeton10.4ds", "cadPh.4ds", 14),     // 132
    car("polCad00.4ds", "polCad10.4ds", "cad4.4ds", 14),                // 133
    car("cad_road00.4ds", "cad_road10.4ds", "cadR.4ds", 14),            // 134
    separator(),                                                        // 135
    makeHeader(),                                                       // 136 [--Schubert--]
    car("chemaFor00.4ds", "chemaFor10.4ds", "chema6for.4ds", 15),       // 137
    car("chemaFor01.4ds", "chemaFor11.4ds", "chema6for.4ds", 15),       // 138
    car("chemaFor02.4ds", "chemaFor12.4ds", "chema6for.4ds", 15),       // 139
    car("polimFor00.4ds", "polimFor10.4ds", "chema6for.4ds", 15),       // 140
    car("chematud00.4ds", "chematud10.4ds", "chema6tud.4ds", 15),       // 141
    car("chematud01.4ds", "chematud11.4ds", "chema6tud.4ds", 15),       // 142
    car("chematud02.4ds", "chematud12.4ds", "chema6tud.4ds", 15),       // 143
    car("polimTud00.4ds", "polimTud10.4ds", "chema6tud.4ds", 15),       // 144
    car("chev00.4ds", "chev00.4ds", "fordor.4ds", 16),                  // 145
    car("chev01.4ds", "chev01.4ds", "fordor.4ds", 16),                  // 146
    car("chev02.4ds", "chev02.4ds", "fordor.4ds", 16),                  // 147
    car("poli00.4ds", "poli10.4ds", "fordor.4ds", 16),                  // 148
    separator(),                                                        // 149
    makeHeader(),                                                       // 150 [--Silver Fletcher--]
    car("arrow00.4ds", "arrow10.4ds", "pierce.4ds", 17),                // 151
    separator(),                                                        // 152
    makeHeader(),                                                       // 153 [--Thor--]
    car("cordPh00.4ds", "cordPh10.4ds", "cord_ph.4ds", 18),             // 154
    car("cordPh01.4ds", "cordPh11.4ds", "cord_ph.4ds", 18),             // 155
    car("cordSe00.4ds", "cordSe10.4ds", "cord_se.4ds", 18),             // 156
    car("cordSe01.4ds", "cordSe11.4ds", "cord_se.4ds", 18),             // 157
    car("cordCa00.4ds", "cordCa10.4ds", "cord_cab.4ds", 19),            // 158
    car("cordCa01.4ds", "cordCa11.4ds", "cord_cab.4ds", 19),            // 159
    separator(),                                                        // 160
    makeHeader(),                                                       // 161 [--Trautenberg--]
    car("deuseJco00.4ds", "deuseJco10.4ds", "speedster.4ds", 20),       // 162
    car("duesenberg00.4ds", "duesenberg10.4ds", "dueseRacing.4ds", 21), // 163
    separator(),                                                        // 164
    makeHeader(),                                                       // 165 [--Ulver--]
    car("airflFor00.4ds", "airflFor10.4ds", "airflow.4ds", 22),         // 166
    car("airflFor01.4ds", "airflFor11.4ds", "airflow.4ds", 22),         // 167
    car("airflTud00.4ds", "airflTud10.4ds", "airflow.4ds", 22),         // 168
    car("airflTud01.4ds", "airflTud11.4ds", "airflow.4ds", 22),         // 169
    separator(),                                                        // 170
    makeHeader(),                                                       // 171 [--Wright--]
    car("buiCou00.4ds", "buiCou10.4ds", "pont_coup.4ds", 23),           // 172
    car("buiCou01.4ds", "buiCou11.4ds", "pont_coup.4ds", 23),           // 173
    car("buiCou02.4ds", "buiCou12.4ds", "pont_coup.4ds", 23),           // 174
    car("buigang00.4ds", "buigang10.4ds", "pont_coup.4ds", 23),         // 175
    car("buikFor00.4ds", "buikFor10.4ds", "pont_ford.4ds", 23),         // 176
    car("buikFor01.4ds", "buikFor11.4ds", "pont_ford.4ds", 23),         // 177
    car("buikFor02.4ds", "buikFor12.4ds", "pont_ford.4ds", 23),         // 178
    separator(),                                                        // 179
    makeHeader(),                                                       // 180 [--andere Autos--]
    car("Ambulance00.4ds", "Ambulance10.4ds", "delivery.4ds", 2),       // 181
    car("fire00.4ds", "fire10.4ds", "fire.4ds", 24),                    // 182
    car("hearseA00.4ds", "hearseA10.4ds", "hearse_A.4ds", 2),           // 183
    car("truckBx00.4ds", "truckBx10.4ds", "truck.4ds", 24),             // 184
    car("truckB00.4ds", "truckB10.4ds", "truck.4ds", 24),               // 185
    car("truckA00.4ds", "truckA10.4ds", "truck.4ds", 24),               // 186
    separator(),                                                        // 187
    makeHeader(),                                                       // 188 [--Prototypen--]
    car("Flamer00.4ds", "Flamer10.4ds", "FlamerCRASH.4ds", 25),         // 189
    car("hotrodp200.4ds", "hotrodp210.4ds", "hotrodp2CRASH.4ds", 26),   // 190
    car("hotrodp300.4ds", "hotrodp310.4ds", "hotrodp3CRASH.4ds", 25),   // 191
    car("hotrodp400.4ds", "hotrodp410.4ds", "hotrodp4CRASH.4ds", 25),   // 192
    car("hotrodp500.4ds", "hotrodp510.4ds", "hotrodp5CRASH.4ds", 26),   // 193
    car("hotrodp600.4ds", "hotrodp610.4ds", "hotrodp6CRASH.4ds", 27),   // 194
    car("fordTH00.4ds", "fordTH10.4ds", "fordTHD.4ds", 28),             // 195
    car("fordApick00.4ds", "fordApick10.4ds", "fordApickD.4ds", 29),    // 196
    car("fordApickTaxi00.4ds", "fordApickTaxi10.4ds", "fordApickD.4ds", 29),  // 197
    car("FThot00.4ds", "FThot10.4ds", "fordTrun.4ds", 28),                    // 198
    car("FordHOT00.4ds", "FordHOT10.4ds", "fv8crash.4ds", 26),                // 199
    car("blackdragon00.4ds", "blackdragon10.4ds", "fordV8road.4ds", 25),      // 200
    car("cord_sedanH00.4ds", "cord_sedanH10.4ds", "cord_sedanHD.4ds", 30),    // 201
    car("chevroletm6H00.4ds", "chevroletm6H10.4ds", "chevroletm6HD.4ds", 31), // 202
    car("Thunderbird00.4ds", "Thunderbird10.4ds", "thunderD.4ds", 32),        // 203
    car("Tbirdold00.4ds", "Tbirdold10.4ds", "thunderD.4ds", 32),              // 204
    car("fordAdelH00.4ds", "fordAdelH10.4ds", "delivery.4ds", 29),            // 205
    car("phantom00.4ds", "phantom10.4ds", "phantom.4ds", 33),                 // 206
    car("phantomtaxi00.4ds", "phantomtaxi10.4ds", "phantom.4ds", 33),         // 207
}};

} // namespace

// Gives the rest of the program its view of the table. The helpers and the sound sets are local to
// this file, so a set is reached from outside only through the Sounds pointer of a car row. The
// reference, the names and those pointers stay valid for the whole run, because table, sets and
// string literals all have static storage. The table is a compile-time constant, so it can be read
// even while other static objects are still being initialised.
const std::array<CatalogRow, CatalogRowCount>& catalogRows()
{
    // Returned by reference, so no call copies the 208 rows. Readers should take each name from
    // its own field and not derive one from another. The secondary name often has a 1 for the
    // primary's first digit, as fordtco00 and fordtco10, but row 33 pairs ForAca00 with ForAca11,
    // row 36 pairs ForAca03 with ForAca10, and rows 145 to 147 give the same name twice. A crash
    // model does not identify a car either: fordor.4ds serves rows that use sets 1, 2, 3, 11 and
    // 16. The primary name does, as no two car rows share one.
    return rows;
}

} // namespace catalogue

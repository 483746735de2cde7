#pragma once

/// The sensible range of a saved number, both ends included. A value read
/// from a file outside it is read as the range's nearest end, with a report;
/// for an essential field (a catalogue id, a level's index) the record it
/// belongs to cannot stand without a usable value and is left out instead.
struct FieldLimits
{
    double min;
    double max;
    bool essential = false;  ///< the enclosing record is left out when the value cannot be used
};

/// Common ranges of saved numbers.
namespace Limits
{
inline constexpr FieldLimits Count{0.0, 1e6};           ///< counts
inline constexpr FieldLimits Id{0.0, 1e6, true};        ///< catalogue ids
inline constexpr FieldLimits Money{-1e9, 1e9};          ///< dollars
inline constexpr FieldLimits Unit{0.0, 1.0};            ///< volumes
inline constexpr FieldLimits Coordinate{-1e5, 1e5};     ///< world metres
inline constexpr FieldLimits QuaternionPart{-2.0, 2.0};  ///< rotation components
inline constexpr FieldLimits Any{-1e300, 1e300};        ///< finite is enough
}

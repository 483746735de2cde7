#pragma once

/// The sensible range of a saved number, both ends included. A value read
/// from a file outside it makes the file count as damaged.
struct FieldLimits
{
    double min;
    double max;
};

/// Common ranges of saved numbers.
namespace Limits
{
inline constexpr FieldLimits Count{0.0, 1e6};           ///< counts and catalogue ids
inline constexpr FieldLimits Money{-1e9, 1e9};          ///< dollars
inline constexpr FieldLimits Unit{0.0, 1.0};            ///< volumes
inline constexpr FieldLimits Coordinate{-1e5, 1e5};     ///< world metres
inline constexpr FieldLimits QuaternionPart{-2.0, 2.0};  ///< rotation components
inline constexpr FieldLimits Any{-1e300, 1e300};        ///< finite is enough
}

#pragma once
// DXF gives an elliptic arc by the parameters of its ends, measured on the ellipse from its
// major axis; the drawing keeps the directions from the centre to its ends. Both conversions
// live here so that the import and the export read one arc the same way round.

// The direction from the centre to the point of parameter u, for an ellipse whose first
// semi-axis a lies at angle tilt and whose second semi-axis b follows it counter-clockwise.
double VDxfEllipseDirOfParam(double a, double b, double tilt, double u);
// The parameter, in [0, 2pi), of the point that lies in direction phi from the centre.
double VDxfEllipseParamOfDir(double a, double b, double tilt, double phi);

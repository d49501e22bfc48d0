#pragma once
// The part of an image a filter works on: a region in pixel coordinates (x the column, y the row,
// a pixel being the point with exactly its integer coordinates), cut out as its bounding rectangle
// and written back through the polygon, so that only pixels inside the region change.

#include <opencv2/core.hpp>

class VPoly;
class VShape;
struct VPt;

// Crossing rule on x: an edge counts when the point's x lies above its smaller end's x and at most
// its larger end's, and the edge passes at a greater y than the point.
int VImageIsInsidePoly(const VPt* p, const VPoly* poly);
// The pixels of the region's bounding rectangle clipped to the image; empty when it misses the
// image or is empty.
cv::Mat VImageCutRect(const cv::Mat& src, const VShape* pixelRegion);
// As VImageCutRect, every pixel outside the polygon 255 in every byte.
cv::Mat VImageCutPoly(const cv::Mat& src, const VPoly* pixelPolygon);
// The image column and row where the cut-out of the region begins (its pixel (0, 0)); 0 when the
// region misses the image.
int VImageCutOrigin(const cv::Mat& src, const VShape* pixelRegion, int* x0, int* y0);
// A copy of full with the pixels of the processed cut-out inside the polygon.
cv::Mat VImagePastePoly(const cv::Mat& full, const cv::Mat& processedSub, const VPoly* pixelPolygon);

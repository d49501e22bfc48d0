/*
 * Draws lines, rectangles, circles and polygons straight into an 8-bit cv::Mat with OpenCV. Each
 * function first checks its arguments and returns silently, leaving the image as it was, when they
 * fail; then it turns the r, g, b values into OpenCV's order through Colour. Rectangles and the
 * polygon fill use hard 4-connected edges, the other shapes antialiased ones.
 */
#include "VIplDraw.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

// OpenCV keeps blue first: red 255, 0, 0 becomes (0, 0, 255, 0). A one-channel image takes just
// the first component, here b.
cv::Scalar Colour(int r, int g, int b) { return cv::Scalar(b, g, r, 0); }

bool Usable(const cv::Mat& img) { return !img.empty() && img.depth() == CV_8U; }

// The outline's corners: the smaller one moved in by a pixel.
void Corners(int x1, int y1, int x2, int y2, cv::Point* a, cv::Point* b)
{
    *a = cv::Point(std::min(x1, x2) + 1, std::min(y1, y2) + 1);
    *b = cv::Point(std::max(x1, x2), std::max(y1, y2));
}

} // namespace

void VIplLine(cv::Mat& img, int x1, int y1, int x2, int y2, int width, int r, int g, int b)
{
    if (!Usable(img) || width < 1) return;
    cv::line(img, cv::Point(x1, y1), cv::Point(x2, y2), Colour(r, g, b), width, cv::LINE_AA, 0);
}

void VIplRect(cv::Mat& img, int x1, int y1, int x2, int y2, int width, int r, int g, int b)
{
    if (!Usable(img) || width < 1) return;
    cv::Point a, c;
    Corners(x1, y1, x2, y2, &a, &c);
    cv::rectangle(img, a, c, Colour(r, g, b), width, cv::LINE_4, 0);
}

void VIplFillRect(cv::Mat& img, int x1, int y1, int x2, int y2, int r, int g, int b)
{
    if (!Usable(img)) return;
    cv::Point a, c;
    Corners(x1, y1, x2, y2, &a, &c);
    // Both corners are painted: x from 4 to 10, given in either order, fills columns 5 to 10, six
    // in all.
    cv::rectangle(img, a, c, Colour(r, g, b), cv::FILLED, cv::LINE_4, 0);
}

void VIplCircle(cv::Mat& img, int cx, int cy, int radius, int width, int r, int g, int b)
{
    // OpenCV reads a negative thickness as a filled shape and raises an error on a negative
    // radius, so both are turned away here.
    if (!Usable(img) || width < 1 || radius < 0) return;
    cv::circle(img, cv::Point(cx, cy), radius, Colour(r, g, b), width, cv::LINE_AA, 0);
}

void VIplFillCircle(cv::Mat& img, int cx, int cy, int radius, int r, int g, int b)
{
    if (!Usable(img) || radius < 0) return;
    // The box of the circle is measured in single precision and its half sides rounded.
    const float side = static_cast<float>(radius) * 2.0f;
    // Radius 7 gives side 14 and axis 7.
    const int axis = static_cast<int>(std::lround(side * 0.5f));
    cv::ellipse(img, cv::Point(cx, cy), cv::Size(axis, axis), 0.0, 0.0, 360.0, Colour(r, g, b), cv::FILLED, cv::LINE_AA,
                0);
}

void VIplPolyLine(cv::Mat& img, int n, const cv::Point* pts, int closed, int width, int r, int g, int b)
{
    if (!Usable(img) || n < 1 || !pts || width < 1) return;
    // OpenCV takes a list of contours; this is a list of one, pointing at the caller's points
    // without copying them.
    const cv::Point* contours[] = {pts};
    const int counts[] = {n};
    cv::polylines(img, contours, counts, 1, closed != 0, Colour(r, g, b), width, cv::LINE_AA, 0);
}

void VIplFillPoly(cv::Mat& img, int n, const cv::Point* pts, int r, int g, int b)
{
    if (!Usable(img) || n < 1 || !pts) return;
    // The general fill: a convex fill would cover the notch of an L-shaped or star-shaped area.
    const cv::Point* contours[] = {pts};
    // The fill closes the contour itself, so the last point need not repeat the first.
    const int counts[] = {n};
    cv::fillPoly(img, contours, counts, 1, Colour(r, g, b), cv::LINE_4, 0, cv::Point());
}

#pragma once
// The drawing routines of the image paint on an image matrix. Coordinates are whole pixels, the
// colour is red, green and blue (a one-channel image takes the blue value) and shapes partly
// outside the image are clipped.

#include <opencv2/core.hpp>

// A line of the given width, anti-aliased.
void VIplLine(cv::Mat& img, int x1, int y1, int x2, int y2, int width, int r, int g, int b);
// The outline from (min x + 1, min y + 1) to (max x, max y): the smaller corner lies outside, so a
// square of one pixel's corners gives that pixel.
void VIplRect(cv::Mat& img, int x1, int y1, int x2, int y2, int width, int r, int g, int b);
void VIplFillRect(cv::Mat& img, int x1, int y1, int x2, int y2, int r, int g, int b);
void VIplCircle(cv::Mat& img, int cx, int cy, int radius, int width, int r, int g, int b);
void VIplFillCircle(cv::Mat& img, int cx, int cy, int radius, int r, int g, int b);
// One contour of n points, closed when closed is set.
void VIplPolyLine(cv::Mat& img, int n, const cv::Point* pts, int closed, int width, int r, int g, int b);
// The inside of the contour, concave ones included.
void VIplFillPoly(cv::Mat& img, int n, const cv::Point* pts, int r, int g, int b);

#pragma once
// The recycled list of one shop tab: a fixed set of row objects (five) standing for a window of
// consecutive records of a longer list. The content rectangle is as tall as the whole list, so
// the scroll rect above it drags and clamps it as usual; as the content moves, a row that has
// left the view on one side is refilled with the record that comes into reach on the other and
// moved there. Rows never move relative to each other otherwise.
//
// Geometry (canvas pixels; H the row height, D the gap, N records, h half the view's height):
// record i sits at y = -(H*i + D*i + H/2) below the content's top edge; the content is (H+D)*N
// tall, so its top moves within [h, (H+D)*N - h] above the view's centre. A row is out of view
// when its centre lies more than h + H from the view's centre.
//
// Invariants: the rows show the records _FirstIndex.._LastIndex in order, the row object of
// _FirstIndex is _FirstIndexView and that of _LastIndex is _LastIndexView, both ring indices
// counting modulo the number of rows. With fewer records than rows the spare rows are hidden.
//
// Filling a row is the owner's business: the fill delegate gets the row's ring index and the
// record index it must show now.
#include "engine/core/Delegate.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Engine {
class ScrollRect;
}

class ShopScrollList {
public:
    using Fill = Engine::Delegate<void(int row, int index)>;

    // Set-up: the content under the scroll rect's viewport, the row objects (each a child of
    // the content), the row height and gap, and how a row is filled. Anchors the content at the
    // view's top and the rows at the content's top.
    void Init(Engine::ScrollRect* scroll, Engine::RectTransform* content,
              const std::vector<Engine::RectTransform*>& rows, float height, float distance, Fill fill);

    // A new number of records: the content is resized and moved back to the top, the first rows
    // show records 0.., and every shown row is filled.
    void SetCount(int count);
    // Fills every shown row again for the records it stands for (prices, locks...).
    void Refill();
    // Follows the content after it moved: recycles rows until the rows cover the view again.
    void OnContentMoved();

    // Geometry of the list.
    float RowY(int index) const; // local y of record index under the content's top
    float ContentY() const;      // the content's top above the view's centre (h when at the top)
    float HalfView() const;      // h
    float MinContentY() const { return HalfView(); }
    float MaxContentY() const;
    bool IsOutOfView(int row) const;

    // State (tests, tools).
    int Count() const { return _Count; }
    int RowCount() const { return static_cast<int>(_Rows.size()); }
    int FirstIndex() const { return _FirstIndex; }
    int LastIndex() const { return _LastIndex; }
    int FirstIndexView() const { return _FirstIndexView; }
    int LastIndexView() const { return _LastIndexView; }
    // The record a row shows (-1 for a hidden row).
    int IndexOfRow(int row) const;
    Engine::RectTransform* Row(int row) const;
    Engine::ScrollRect* Scroll() const { return _Scroll.Get(); }

private:
    void PlaceRow(int row, int index);
    void RecycleTopToBottom();
    void RecycleBottomToTop();

    Engine::WeakRef<Engine::ScrollRect> _Scroll;
    Engine::WeakRef<Engine::RectTransform> _Content;
    std::vector<Engine::WeakRef<Engine::RectTransform>> _Rows;
    std::vector<int> _RowIndex; // record shown by each row object, -1 when hidden
    Fill _Fill;
    float _Height = 100.0f;
    float _Distance = 0.0f;
    int _Count = 0;
    int _FirstIndex = 0;
    int _LastIndex = -1;
    int _FirstIndexView = 0;
    int _LastIndexView = -1;
    float _LastContentY = 0.0f;
};

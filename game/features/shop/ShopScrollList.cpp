/*
 * Scrolls a long list with a small pool of rows by treating the pool as a ring. Init stores the
 * parts and empties the list, SetCount lays out the first window of records, and OnContentMoved
 * shifts that window one record at a time by carrying the row at one end over to the other. Both
 * paths place rows through PlaceRow, which also calls the fill delegate. Init has to come first,
 * because the rows, height and gap come from it.
 */
#include "game/features/shop/ShopScrollList.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

void ShopScrollList::Init(Engine::ScrollRect* scroll, Engine::RectTransform* content,
                          const std::vector<Engine::RectTransform*>& rows, float height, float distance,
                          Fill fill) {
    _Scroll = scroll;
    _Content = content;
    _Rows.clear();
    for (Engine::RectTransform* row : rows)
        _Rows.emplace_back(row);
    // Every slot starts at -1, so a null row, which SetCount skips, still reads as hidden.
    _RowIndex.assign(_Rows.size(), -1);
    _Height = height;
    _Distance = distance;
    _Fill = std::move(fill);
    if (content != nullptr) {
        content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
    }
    for (Engine::RectTransform* row : rows) {
        if (row == nullptr)
            continue;
        row->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        row->SetPivot({0.5f, 0.5f});
    }
    SetCount(0);
}

void ShopScrollList::SetCount(int count) {
    _Count = std::max(count, 0);
    const int shown = std::min(_Count, RowCount());
    _FirstIndex = 0;
    _LastIndex = shown - 1;
    _FirstIndexView = 0;
    _LastIndexView = shown > 0 ? shown - 1 : RowCount() - 1;
    if (Engine::RectTransform* content = _Content.Get()) {
        const Engine::Vector2 size = content->sizeDelta();
        content->SetSizeDelta({size.x, (_Height + _Distance) * static_cast<float>(_Count)});
        content->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (Engine::ScrollRect* scroll = _Scroll.Get())
        scroll->StopMovement();
    for (int row = 0; row < RowCount(); ++row) {
        Engine::RectTransform* rect = Row(row);
        if (rect == nullptr)
            continue;
        if (row < shown) {
            rect->gameObject()->SetActive(true);
            PlaceRow(row, row);
        } else {
            _RowIndex[static_cast<std::size_t>(row)] = -1;
            rect->gameObject()->SetActive(false);
        }
    }
    // The reset position becomes the new reference. With the old one kept, the next upward move
    // could read as a downward one and recycle nothing.
    _LastContentY = ContentY();
}

void ShopScrollList::Refill() {
    if (!_Fill)
        return;
    for (int row = 0; row < RowCount(); ++row)
        if (const int index = _RowIndex[static_cast<std::size_t>(row)]; index >= 0)
            _Fill(row, index);
}

void ShopScrollList::OnContentMoved() {
    const float y = ContentY();
    const float reach = HalfView() + _Height;
    // The direction picks the end to recycle, and the loop covers a jump of several rows. With
    // height 100, gap 10 and half view 200, record 0 sits at -50 and is given up once y passes
    // 350.
    if (y > _LastContentY) {
        // Moving up: later records come into view at the bottom.
        while (_LastIndex < _Count - 1 && RowY(_FirstIndex) + y > reach)
            RecycleTopToBottom();
    } else if (y < _LastContentY) {
        // With the same numbers and five rows, the row moved to record 5 (at -600) goes back only
        // below y = 300, so it does not flip to and fro around 350.
        while (_FirstIndex >= 1 && RowY(_LastIndex) + y < -reach)
            RecycleBottomToTop();
    }
    _LastContentY = y;
}

// --- Geometry ------------------------------------------------------------------------------------

float ShopScrollList::RowY(int index) const {
    const float i = static_cast<float>(index);
    return -(_Height * i + _Distance * i + _Height / 2.0f);
}

float ShopScrollList::HalfView() const {
    const Engine::ScrollRect* scroll = _Scroll.Get();
    const Engine::RectTransform* view = scroll != nullptr ? scroll->viewport() : nullptr;
    return view != nullptr ? view->size().y / 2.0f : 0.0f;
}

float ShopScrollList::ContentY() const {
    const Engine::RectTransform* content = _Content.Get();
    return HalfView() + (content != nullptr ? content->anchoredPosition().y : 0.0f);
}

float ShopScrollList::MaxContentY() const {
    // A short list gets a single position: 2 records of 110 with half view 200 give 20, which is
    // raised to the minimum of 200.
    return std::max(MinContentY(), (_Height + _Distance) * static_cast<float>(_Count) - HalfView());
}

bool ShopScrollList::IsOutOfView(int row) const {
    const int index = IndexOfRow(row);
    if (index < 0)
        return true;
    const float y = RowY(index) + ContentY();
    const float reach = HalfView() + _Height;
    return y < -reach || y > reach;
}

int ShopScrollList::IndexOfRow(int row) const {
    return row >= 0 && row < RowCount() ? _RowIndex[static_cast<std::size_t>(row)] : -1;
}

Engine::RectTransform* ShopScrollList::Row(int row) const {
    return row >= 0 && row < RowCount() ? _Rows[static_cast<std::size_t>(row)].Get() : nullptr;
}

// --- Recycling -----------------------------------------------------------------------------------

void ShopScrollList::PlaceRow(int row, int index) {
    // Stored before the fill runs, so a delegate that calls IndexOfRow gets the new record.
    _RowIndex[static_cast<std::size_t>(row)] = index;
    if (Engine::RectTransform* rect = Row(row))
        rect->SetAnchoredPosition({0.0f, RowY(index)});
    if (_Fill)
        _Fill(row, index);
}

void ShopScrollList::RecycleTopToBottom() {
    const int rows = RowCount();
    // Taken before the ring turns. With five rows showing records 0 to 4, row 0 gets record 5, the
    // first view index becomes 1 and the last wraps from 4 to 0.
    const int row = _FirstIndexView;
    ++_FirstIndex;
    ++_LastIndex;
    PlaceRow(row, _LastIndex);
    _FirstIndexView = (_FirstIndexView + 1) % rows;
    _LastIndexView = (_LastIndexView + 1) % rows;
}

void ShopScrollList::RecycleBottomToTop() {
    const int rows = RowCount();
    const int row = _LastIndexView;
    --_FirstIndex;
    --_LastIndex;
    PlaceRow(row, _FirstIndex);
    // Adding rows first keeps the operand from going negative: with five rows 0 steps back to 4,
    // where 0 - 1 alone would give -1.
    _FirstIndexView = (_FirstIndexView + rows - 1) % rows;
    _LastIndexView = (_LastIndexView + rows - 1) % rows;
}
